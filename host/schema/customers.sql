-- Repair customers, one row per vehicle.
create table BA_qxqp_repair_repaircustomer_info (
    xh int identity,
    customer_id varchar(20) not null primary key,
    mc varchar(60),       -- plate
    cx varchar(60),       -- model
    cz varchar(60),       -- owner
    address varchar(80),
    phone varchar(40),    -- the owner's telephone
    mobile varchar(40),   -- that of whoever brings the car
    fdjhm varchar(60),    -- engine number
    cjhm varchar(60),     -- frame number
    card_id varchar(50),  -- identity card
    birthday datetime,
    pycode varchar(60),
    linkman varchar(16),  -- who brings the car
    postcode varchar(10),
    web varchar(60),
    email varchar(40),
    oicq varchar(20),
    bank varchar(30),
    banknumber varchar(40),
    fax varchar(20),
    custsource varchar(20),
    custtype varchar(20),
    custgrade varchar(20),
    custarea varchar(30),
    custattach varchar(20),  -- the member of staff it belongs to
    custflag varchar(1),
    regidate datetime,    -- entered
    custom1 varchar(40),
    custom2 varchar(40),
    custom3 varchar(40),
    custom4 varchar(40),
    custom5 varchar(40),
    forshort varchar(20),
    shortpy varchar(20),
    dept varchar(20),
    shares varchar(20),
    bxzl varchar(60),
    bx_dates datetime,
    bx_datee datetime,
    ns_date datetime,     -- the vehicle licence expires
    sc_date datetime,
    xszk decimal(18,0),
    录入人 varchar(50)
);

create index repair_customers_by_plate on BA_qxqp_repair_repaircustomer_info (mc);

-- Buyers of parts. Their codes begin with LSKH, which is how the windows tell them from repair customers.
create table BA_qxqp_repair_salecustomer_info (
    customer_id varchar(20) not null primary key,
    cz varchar(30),       -- name
    address varchar(80),
    phone varchar(20)
);
